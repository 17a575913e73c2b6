<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="动态验证码已发送至号码为%@的手机">
        <source>动态验证码已发送至号码为%@的手机</source>
        <translation>動態驗證碼已發送至號碼為%@的手機</translation>
    </message>
    <message id="发送">
        <source>发送</source>
        <translation>發送</translation>
    </message>
    <message id="发送验证邮件">
        <source>发送验证邮件</source>
        <translation>發送驗證郵件</translation>
    </message>
    <message id="大陆客服 %@&#10;香港客服 %@">
        <source>大陆客服 %@
香港客服 %@</source>
        <translation>內地客服 %@
香港客服 %@</translation>
    </message>
    <message id="忘记密码">
        <source>忘记密码</source>
        <translation>忘記密碼</translation>
    </message>
    <message id="手机不在身边">
        <source>手机不在身边</source>
        <translation>手機不在身邊</translation>
    </message>
    <message id="手机号">
        <source>手机号</source>
        <translation>手機號</translation>
    </message>
    <message id="无法验证此邮箱，请拨打客服电话。">
        <source>无法验证此邮箱，请拨打客服电话。</source>
        <translation>無法驗證此郵箱，請撥打客服電話。</translation>
    </message>
    <message id="注册账号">
        <source>注册账号</source>
        <translation>註冊賬號</translation>
    </message>
    <message id="登录密码">
        <source>登录密码</source>
        <translation>登錄密碼</translation>
    </message>
    <message id="自动登录">
        <source>自动登录</source>
        <translation>自動登錄</translation>
    </message>
    <message id="获取验证码">
        <source>获取验证码</source>
        <translation>獲取驗證碼</translation>
    </message>
    <message id="记住密码">
        <source>记住密码</source>
        <translation>記住密碼</translation>
    </message>
    <message id="请输入手机验证码">
        <source>请输入手机验证码</source>
        <translation>請輸入手機驗證碼</translation>
    </message>
    <message id="重发">
        <source>重发</source>
        <translation>重發</translation>
    </message>
    <message id="首次登录此台设备,需要通过您的开户邮箱进行验证。&#10;&#10;%@">
        <source>首次登录此台设备,需要通过您的开户邮箱进行验证。

%@</source>
        <translation>首次登錄此台設備，需要通過您的開戶郵箱進行驗證。

%@</translation>
    </message>
    <message id="首次登录该台设备,需要通过手机号码%@的验证,是否发送验证码?">
        <source>首次登录该台设备,需要通过手机号码%@的验证,是否发送验证码?</source>
        <translation>首次登錄該台設備，需要通過手機號碼%@的驗證，是否發送驗證碼？</translation>
    </message>
    <message id="验证码已发送至：">
        <source>验证码已发送至：</source>
        <translation>驗證碼已發送至：</translation>
    </message>
    <message id="登录">
        <source>登录</source>
        <translation>登錄</translation>
    </message>
    <message id="正在登录...">
        <source>正在登录...</source>
        <translation>正在登錄...</translation>
    </message>
    <message id="使用其他方式登录">
        <source>使用其他方式登录</source>
        <translation>使用其他方式登錄</translation>
    </message>
    <message id="使用手机号登录">
        <source>使用手机号登录</source>
        <translation>使用手機號登錄</translation>
    </message>
    <message id="瑞曦号或邮箱号">
        <source>瑞曦号或邮箱号</source>
        <translation>瑞曦號或郵箱</translation>
    </message>
    <message id="请输入手机/邮箱/瑞曦号">
        <source>请输入手机/邮箱/瑞曦号</source>
        <translation>請輸入手機/郵箱/瑞曦號</translation>
    </message>
    <message id="请输入密码">
        <source>请输入密码</source>
        <translation>請輸入密碼</translation>
    </message>
    <message id="登录失败">
        <source>登录失败</source>
        <translation>登錄失敗</translation>
    </message>
    <message id="网络出错">
        <source>网络出错</source>
        <translation>網絡出錯</translation>
    </message>
    <message id="登录超时，请重新登录">
        <source>登录超时，请重新登录</source>
        <translation>登錄超時，請重新登錄</translation>
    </message>
    <message id="发送失败">
        <source>发送失败</source>
        <translation>發送失敗</translation>
    </message>
    <message id="验证失败">
        <source>验证失败</source>
        <translation>驗證失敗</translation>
    </message>
    <message id="绑定失败">
        <source>绑定失败</source>
        <translation>綁定失敗</translation>
    </message>
    <message id="账号或密码错误">
        <source>账号或密码错误</source>
        <translation>賬號或密碼錯誤</translation>
    </message>
    <message id="账户已锁定">
        <source>账户已锁定</source>
        <translation>賬戶已鎖定</translation>
    </message>
    <message id="验证码错误或已失效">
        <source>验证码错误或已失效</source>
        <translation>驗證碼錯誤或已失效</translation>
    </message>
    <message id="验证已失效，请重新获取验证码">
        <source>验证已失效，请重新获取验证码</source>
        <translation>驗證已失效，請重新獲取驗證碼</translation>
    </message>
    <message id="手机号未注册">
        <source>手机号未注册</source>
        <translation>手機號未註冊</translation>
    </message>
    <message id="邮箱未注册">
        <source>邮箱未注册</source>
        <translation>郵箱未註冊</translation>
    </message>
    <message id="新设备登录需要验证">
        <source>新设备登录需要验证</source>
        <translation>新設備登錄需要驗證</translation>
    </message>
</context>
</TS>
