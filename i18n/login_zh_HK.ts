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
    <message id="暂不支持在线注册，请联系客服开户">
        <source>暂不支持在线注册，请联系客服开户</source>
        <translation>暫不支持在線註冊，請聯繫客服開戶</translation>
    </message>
    <message id="暂不支持在线找回密码，请联系客服重置">
        <source>暂不支持在线找回密码，请联系客服重置</source>
        <translation>暫不支持在線找回密碼，請聯繫客服重置</translation>
    </message>
    <message id="忘记密码">
        <source>忘记密码</source>
        <translation>忘記密碼</translation>
    </message>
    <message id="手机不在身边">
        <source>手机不在身边</source>
        <translation>手機不在身邊</translation>
    </message>
    <message id="%@手机号">
        <source>%@手机号</source>
        <translation>%@手機號</translation>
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
    <message id="%1S">
        <source>%1S</source>
        <translation>%1S</translation>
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
    <message id="网络出错，服务器证书不受信任">
        <source>网络出错，服务器证书不受信任</source>
        <translation>網絡出錯，服務器證書不受信任</translation>
    </message>
    <message id="服务器繁忙，请稍后再试">
        <source>服务器繁忙，请稍后再试</source>
        <translation>服務器繁忙，請稍後再試</translation>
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
    <message id="账户已冻结，请联系客服：400-000-0000">
        <source>账户已冻结，请联系客服：400-000-0000</source>
        <translation>賬戶已凍結，請聯繫客服：400-000-0000</translation>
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
    <message id="交易密码验证">
        <source>交易密码验证</source>
        <translation>交易密碼驗證</translation>
    </message>
    <message id="证券账户:">
        <source>证券账户:</source>
        <translation>證券賬戶:</translation>
    </message>
    <message id="交易密码:">
        <source>交易密码:</source>
        <translation>交易密碼:</translation>
    </message>
    <message id="忘记交易密码">
        <source>忘记交易密码</source>
        <translation>忘記交易密碼</translation>
    </message>
    <message id="检测到您的交易密码还是初始化状态，为了您的账户安全，请先修改交易密码">
        <source>检测到您的交易密码还是初始化状态，为了您的账户安全，请先修改交易密码</source>
        <translation>檢測到您的交易密碼還是初始化狀態，為了您的賬戶安全，請先修改交易密碼</translation>
    </message>
    <message id="马上修改">
        <source>马上修改</source>
        <translation>馬上修改</translation>
    </message>
    <message id="由于您在新设备登录，需要输入交易密码以 进行设备校验">
        <source>由于您在新设备登录，需要输入交易密码以 进行设备校验</source>
        <translation>由於您在新設備登錄，需要輸入交易密碼以 進行設備校驗</translation>
    </message>
    <message id="密码验证超时，请稍候再试！">
        <source>密码验证超时，请稍候再试！</source>
        <translation>密碼驗證超時，請稍候再試！</translation>
    </message>
    <message id="因您长期未登录，为确保您的账户安全，请重新设置交易密码。">
        <source>因您长期未登录，为确保您的账户安全，请重新设置交易密码。</source>
        <translation>因您長期未登錄，為確保您的賬戶安全，請重新設置交易密碼。</translation>
    </message>
    <message id="正在升级融资账户,请稍后重试！">
        <source>正在升级融资账户,请稍后重试！</source>
        <translation>正在升級融資賬戶，請稍後重試！</translation>
    </message>
    <message id="检测到你期货账户由于密码输入错误次数已达上限，账户已被锁定。请联系客服进行解锁账户。客服电话：%@">
        <source>检测到你期货账户由于密码输入错误次数已达上限，账户已被锁定。请联系客服进行解锁账户。客服电话：%@</source>
        <translation>檢測到您期貨賬戶由於密碼輸入錯誤次數已達上限，賬戶已被鎖定。請聯繫客服進行解鎖賬戶。客服電話：%@</translation>
    </message>
    <message id="交易验证方式无效，请在安全设置中重新选择">
        <source>交易验证方式无效，请在安全设置中重新选择</source>
        <translation>交易驗證方式無效，請在安全設置中重新選擇</translation>
    </message>
    <message id="风险提示">
        <source>风险提示</source>
        <translation>風險提示</translation>
    </message>
    <message id="已阅读且完全理解揭示内容">
        <source>已阅读且完全理解揭示内容</source>
        <translation>已閱讀且完全理解揭示內容</translation>
    </message>
    <message id="继续">
        <source>继续</source>
        <translation>繼續</translation>
    </message>
    <message id="您的证券账户已开通，请先设置交易密码">
        <source>您的证券账户已开通，请先设置交易密码</source>
        <translation>您的證券賬戶已開通，請先設置交易密碼</translation>
    </message>
    <message id="查询失败，请稍后重试">
        <source>查询失败，请稍后重试</source>
        <translation>查詢失敗，請稍後重試</translation>
    </message>
    <message id="自定义常用数量">
        <source>自定义常用数量</source>
        <translation>自定義常用數量</translation>
    </message>
    <message id="交易账号或密码错误">
        <source>交易账号或密码错误</source>
        <translation>交易賬號或密碼錯誤</translation>
    </message>
    <message id="期货账户已锁定">
        <source>期货账户已锁定</source>
        <translation>期貨賬戶已鎖定</translation>
    </message>
    <message id="未开通期货账户">
        <source>未开通期货账户</source>
        <translation>未開通期貨賬戶</translation>
    </message>
    <message id="交易密码仍为初始密码，请先修改">
        <source>交易密码仍为初始密码，请先修改</source>
        <translation>交易密碼仍為初始密碼，請先修改</translation>
    </message>
    <message id="验证码已失效，请重新获取">
        <source>验证码已失效，请重新获取</source>
        <translation>驗證碼已失效，請重新獲取</translation>
    </message>
    <message id="新设备交易需要验证">
        <source>新设备交易需要验证</source>
        <translation>新設備交易需要驗證</translation>
    </message>
    <message id="交易密码错误">
        <source>交易密码错误</source>
        <translation>交易密碼錯誤</translation>
    </message>
    <message id="密码重置">
        <source>密码重置</source>
        <translation>密碼重置</translation>
    </message>
    <message id="期货账户:">
        <source>期货账户:</source>
        <translation>期貨賬戶:</translation>
    </message>
    <message id="密码风险提示">
        <source>密码风险提示</source>
        <translation>密碼風險提示</translation>
    </message>
    <message id="暂不修改">
        <source>暂不修改</source>
        <translation>暫不修改</translation>
    </message>
    <message id="当前交易密码使用已超过90天，为了提高密码安全性，建议您定期修改密码。">
        <source>当前交易密码使用已超过90天，为了提高密码安全性，建议您定期修改密码。</source>
        <translation>當前交易密碼使用已超過90天，為了提高密碼安全性，建議您定期修改密碼。</translation>
    </message>
</context>
</TS>
